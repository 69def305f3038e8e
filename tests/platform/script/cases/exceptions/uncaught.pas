procedure Fail;
begin
  raise Exception.Create('nobody catches this');
end;

begin
  WriteLn('before');        // expect: before
  Fail;
  WriteLn('after');
end.
// expect error: nobody catches this (in Fail, line 3:3)
