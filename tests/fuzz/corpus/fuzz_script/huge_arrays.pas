var a: array[1..100000, 1..100000] of Integer;
procedure R;
var b: array[1..1000] of array[1..1000, 1..1000] of Integer;
begin
  R;
end;
begin
end.
