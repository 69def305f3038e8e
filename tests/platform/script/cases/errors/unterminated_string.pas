begin
  WriteLn('open);
end.
// expect error: Unterminated string (line 2:11)
