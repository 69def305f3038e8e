var a, b: Integer;
begin
  a := 1;
  b := 0;
  WriteLn(a div b);
end.
// expect error: Division by zero (line 5:3)
