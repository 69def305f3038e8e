begin
  WriteLn(Chr(70000));
end.
// expect error: Range check error (line 2
