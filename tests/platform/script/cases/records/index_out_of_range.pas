var a: array[1..3] of Integer;
begin
  try
    a[4] := 1;
  except
    on E: ERangeError do WriteLn('range: ', E.Message);  // expect: range: Index out of range (4)
  end;
  WriteLn(a[0]);
end.
// expect error: Index out of range (0)
