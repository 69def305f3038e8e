// Val answers the position of the first character that does not fit, 0 when all do.
var i, code: Integer;
    d: Double;
    v: Variant;
    s: string;
begin
  Val('123', i, code);
  WriteLn(i, ' ', code);          // expect: 123 0
  Val('12x4', i, code);
  WriteLn(i, ' ', code);          // expect: 0 3
  Val('  -$ff', i, code);
  WriteLn(i, ' ', code);          // expect: -255 0
  Val('7 ', i, code);
  WriteLn(code);                  // expect: 2
  Val('', i, code);
  WriteLn(code);                  // expect: 1
  Val('1.5', i, code);
  WriteLn(code);                  // expect: 2
  Val('1.5', d, code);
  WriteLn(d, ' ', code);          // expect: 1.5 0
  Val('2.5e2', d, code);
  WriteLn(d, ' ', code);          // expect: 250 0
  Val('1,5', d, code);
  WriteLn(d, ' ', code);          // expect: 0 2
  Val('3.25 ', d, code);
  WriteLn(code);                  // expect: 5
  Val('0.75', v, code);
  WriteLn(v, ' ', code);          // expect: 0.75 0
  Str(42, s);
  WriteLn('[', s, ']');           // expect: [42]
  Str(-1.5, s);
  WriteLn('[', s, ']');           // expect: [-1.50000000000000E+0000]
  Str(1234.5, s);
  WriteLn('[', s, ']');           // expect: [ 1.23450000000000E+0003]
  WriteLn(IntToHex(255, 4), ' ', IntToHex(-1, 2), ' ', IntToHex(-1 - 9000000000, 1), ' ', IntToHex(255)); // expect: 00FF FFFFFFFF FFFFFFFDE78EE5FF 000000FF
end.
