var s: string; sl: TStringList;
begin
  sl := TStringList.Create;
  sl.Text := DupeString('b'#13#10'a'#13#10, 20000);
  while True do begin
    s := StringOfChar('x', 500000);
    sl.Sort;
    s := sl.Text;
  end;
end.
