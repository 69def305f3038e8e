// Real division by zero is a floating point fault (EMathError), not an integer one; `div` and
// `mod` keep EDivByZero.
var x, y: Double;
    i, j: Integer;
    v: Variant;

procedure Show(E: Exception);
begin
  WriteLn(E.ClassName, ' math:', E is EMathError, ' int:', E is EIntError, ' ', E.Message);
end;

begin
  x := 1.5; y := 0.0;
  try x := x / y; except on E: EMathError do Show(E); end;      // expect: EZeroDivide math:True int:False Floating point division by zero
  try x := 1.5 / 0.0; except on E: EMathError do Show(E); end;  // expect: EZeroDivide math:True int:False Floating point division by zero
  x := 0.0;
  try x := x / y; except on E: EMathError do Show(E); end;      // expect: EInvalidOp math:True int:False Invalid floating point operation
  i := 7; j := 0;
  try x := i / j; except on E: EMathError do Show(E); end;      // expect: EZeroDivide math:True int:False Floating point division by zero
  v := 3;
  try v := v / j; except on E: EZeroDivide do Show(E); end;     // expect: EZeroDivide math:True int:False Floating point division by zero
  try i := i div j; except on E: EIntError do Show(E); end;     // expect: EDivByZero math:False int:True Division by zero
  try i := i mod j; except on E: EIntError do Show(E); end;     // expect: EDivByZero math:False int:True Division by zero
  WriteLn(FloatToStr(-3.0 / 2.0));                              // expect: -1.5
end.
