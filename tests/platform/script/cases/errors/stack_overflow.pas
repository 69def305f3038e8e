function Deep(n: Integer): Integer;
begin
  Result := Deep(n + 1);
end;
begin
  Deep(0);
end.
// expect error: Stack overflow
