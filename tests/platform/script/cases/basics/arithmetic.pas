var
  i: Integer;
  d: Double;
begin
  WriteLn(1 + 2 * 3);              // expect: 7
  WriteLn((1 + 2) * 3);            // expect: 9
  WriteLn(7 div 2, ' ', 7 mod 2);  // expect: 3 1
  WriteLn(-7 div 2, ' ', -7 mod 2); // expect: -3 -1
  WriteLn(7 / 2);                  // expect: 3.5
  WriteLn(1 shl 4, ' ', 256 shr 2); // expect: 16 64
  i := 10;
  d := i;
  WriteLn(d / 4);                  // expect: 2.5
  WriteLn(0.1 + 0.2);              // expect: 0.3
  WriteLn(1e20);                   // expect: 1E20
  WriteLn(0.00001);                // expect: 1E-5
  WriteLn($FF);                    // expect: 255
  WriteLn(5 xor 3, ' ', 5 and 3, ' ', 5 or 3); // expect: 6 1 7
  WriteLn(not 0);                  // expect: -1
end.
