var c: Char;
begin
  for c := 'a' to 5 do
    WriteLn(c);
end.
// expect error: Incompatible types: 'Char' and 'Int64' (line 3
