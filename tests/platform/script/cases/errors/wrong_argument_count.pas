procedure P(a, b: Integer);
begin
end;
begin
  P(1);
end.
// expect error: Not enough actual parameters for P (line 5:3)
