begin
  try
    Abort;
  except
    on E: EAbort do WriteLn('aborted: ', E.Message);   // expect: aborted: Operation aborted
  end;
end.
