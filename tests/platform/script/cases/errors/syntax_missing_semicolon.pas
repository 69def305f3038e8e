var a: Integer;
begin
  a := 1
  a := 2;
end.
// expect error: ';' expected but 'a' found (line 4:3)
