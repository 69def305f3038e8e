var v: Variant;
    i: Integer;
begin
  WriteLn(Round(2.5), Round(3.5), Round(-2.5));  // expect: 24-2
  WriteLn(Trunc(-2.7), ' ', Int(2.7), ' ', Frac(2.75)); // expect: -2 2 0.75
  WriteLn(Abs(-3), ' ', Abs(-2.5), ' ', Sqrt(16));      // expect: 3 2.5 4
  i := 5;
  Inc(i); Inc(i, 10); Dec(i, 2);
  WriteLn(i);                                    // expect: 14
  v := Null;
  WriteLn(VarIsNull(v), ' [', VarToStr(v), ']'); // expect: True []
  v := 'texto';
  WriteLn(VarIsNull(v), ' ', v);                 // expect: False texto
  WriteLn(Integer('12') + 1, ' ', String(12) + '3'); // expect: 13 123
  WriteLn(Integer(True), ' ', Ord(False));       // expect: 1 0
  v := nil;
  WriteLn(Assigned(v));                          // expect: False
  WriteLn(Max(3, 9), ' ', Min(2.5, 1));          // expect: 9 1
end.
