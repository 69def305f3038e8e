var x: Integer;
begin
  try
    raise Exception.Create('boom');
  except
    on E: Exception do WriteLn('caught ', E.Message);   // expect: caught boom
  end;
  try
    x := 0;
    x := 10 div x;
  except
    on E: EDivByZero do WriteLn('div: ', E.Message);     // expect: div: Division by zero
  end;
  try
    x := StrToInt('abc');
  except
    on E: EConvertError do WriteLn(E.ClassName, ': ', E.Message); // expect: EConvertError: 'abc' is not a valid integer value
  end;
  try
    raise Exception.Create('bare');
  except
    WriteLn('bare handler');                             // expect: bare handler
  end;
  try
    try
      raise Exception.Create('inner');
    finally
      WriteLn('finally runs');                           // expect: finally runs
    end;
  except
    on E: Exception do WriteLn('outer got ', E.Message); // expect: outer got inner
  end;
  try
    try
      raise EConvertError.Create('re');
    except
      on E: EDivByZero do WriteLn('wrong');
    end;
  except
    on E: Exception do WriteLn('passed through ', E.ClassName); // expect: passed through EConvertError
  end;
  try
    try
      raise Exception.Create('again');
    except
      WriteLn('first');                                  // expect: first
      raise;
    end;
  except
    on E: Exception do WriteLn('second ', E.Message);    // expect: second again
  end;
  try
    raise Exception.CreateFmt('n=%d', [3]);
  except
    on E: Exception do WriteLn(E.Message);               // expect: n=3
  end;
end.
