begin
  WriteLn('x');
  Foo := 1;
end.
// expect error: Unknown identifier: Foo (line 3:3)
