procedure P;
begin
  try
    WriteLn('body');
    Exit;
  finally
    WriteLn('cleanup');
  end;
  WriteLn('not reached');
end;

var i: Integer;
begin
  P;                        // expect: body
                            // expect: cleanup
  for i := 1 to 3 do
    try
      if i = 2 then Break;
      WriteLn(i);           // expect: 1
    finally
      WriteLn('f', i);      // expect: f1
    end;                    // expect: f2
end.
