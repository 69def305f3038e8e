var s: string;
begin
  s := 'x';
  while True do s := s + s;
end.
