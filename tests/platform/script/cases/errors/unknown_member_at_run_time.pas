begin
  WriteLn('runs');                 // expect: runs
  Application.MessageBox('a', 'b', 0);
end.
// expect error: Method or property 'MessageBox' not found in class TApplication (line 3:3)
