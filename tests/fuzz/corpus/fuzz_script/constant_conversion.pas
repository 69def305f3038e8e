const X: Integer = 'abc';
var Y: Double = 'x';
  Z: array[1..'xy'] of Integer;
begin
end.
