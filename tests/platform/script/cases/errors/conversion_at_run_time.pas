var i: Integer;
procedure Convert;
begin
  i := StrToInt('12x');
end;
begin
  Convert;
end.
// expect error: '12x' is not a valid integer value (in Convert, line 4:3)
