var L: TStringList;
    Count: Integer;
begin
  Count := 42;
  L := TStringList.Create;
  with L do
  begin
    Add('a');
    Add(IntToStr(Count));   // inside with, Count is the list's
    Delimiter := '|';
  end;
  WriteLn(L.DelimitedText); // expect: a|1
  WriteLn(Count);           // expect: 42
  L.Free;
end.
