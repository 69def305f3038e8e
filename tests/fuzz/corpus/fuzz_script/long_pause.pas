begin
  while True do
    Sleep(60000);
end.
