var s, t: string; i: Integer;
begin
  t := StringOfChar('y', 100000);
  for i := 1 to 1000000 do
    s := s + t + IntToStr(i);
end.
