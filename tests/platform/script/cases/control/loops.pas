var i, j, n: Integer;
begin
  n := 0;
  for i := 1 to 10 do n := n + i;
  WriteLn(n);                          // expect: 55
  for i := 3 downto 1 do Write(i);
  WriteLn;                             // expect: 321
  for i := 5 to 1 do WriteLn('never');
  i := 0;
  while i < 3 do i := i + 1;
  WriteLn(i);                          // expect: 3
  repeat i := i - 1 until i = 0;
  WriteLn(i);                          // expect: 0
  n := 0;
  for i := 1 to 10 do
  begin
    if i mod 2 = 0 then Continue;
    if i > 7 then Break;
    n := n + i;
  end;
  WriteLn(n);                          // expect: 16
  n := 0;
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      if j = 2 then Break;
      n := n + 1;
    end;
  WriteLn(n);                          // expect: 3
  i := 0;
  repeat
    i := i + 1;
    if i = 2 then Continue;
  until i >= 4;
  WriteLn(i);                          // expect: 4
end.
