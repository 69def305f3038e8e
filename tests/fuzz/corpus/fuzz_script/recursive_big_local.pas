var depth: Integer;
procedure Dive;
var a: array[1..10000000] of Integer;
begin
  a[1] := depth;
  Inc(depth);
  Dive;
end;
begin
  Dive;
end.
