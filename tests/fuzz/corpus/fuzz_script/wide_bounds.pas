procedure P;
var a: array[-9223372036854775807 - 1..9223372036854775807] of Byte;
  b: array[Low(Int64)..High(Int64)] of Byte;
begin
end;
begin
  WriteLn(Abs(Low(Int64)));
end.
