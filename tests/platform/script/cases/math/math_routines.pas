// The math library: rounding, comparisons with a tolerance, statistics over arrays, and the
// floating point exceptions of the math family.
procedure Show(const what: string; x: Double);
begin
  WriteLn(what, ' ', x);
end;

var q, r: Integer;
    avg, sd, s1, s2, mean2, kurt: Double;
    data: array of Double;
begin
  WriteLn(Ceil(1.2), ' ', Ceil(-1.2), ' ', Floor(-1.2), ' ', Floor(3), ' ', Trunc(-1.7), ' ', Frac(-1.25)); // expect: 2 -1 -2 3 -1 -0.25
  WriteLn(Sign(-5), ' ', Sign(0.0), ' ', Sign(2.5), ' ', InRange(5, 1, 5), ' ', InRange(5.5, 1, 5)); // expect: -1 0 1 True False
  WriteLn(EnsureRange(15, 1, 10), ' ', EnsureRange(-3, 1, 10), ' ', EnsureRange(2.5, 1, 10)); // expect: 10 1 2.5
  WriteLn(IfThen(True, 'si', 'no'), ' ', IfThen(False, 'si'), '|', IfThen(False, 5), ' ', IfThen(False, 1.5, 2.5)); // expect: si |0 2.5
  WriteLn(CompareValue(1, 2), ' ', CompareValue(0.1 + 0.2, 0.3), ' ', CompareValue(2.0, 1.9, 0.2), ' ', CompareValue(5, 3)); // expect: -1 0 0 1
  WriteLn(SameValue(0.1 + 0.2, 0.3), SameValue(1.0, 1.001), SameValue(1.0, 1.001, 0.01), IsZero(1E-13), IsZero(0.001), IsZero(0.001, 0.01)); // expect: TrueFalseTrueTrueFalseTrue
  WriteLn(IsNan(NaN), IsInfinite(Infinity), IsInfinite(NegInfinity), IsNan(1.0)); // expect: TrueTrueTrueFalse
  WriteLn(Log10(1000), ' ', Log2(8), ' ', LogN(3, 81), ' ', Power(2, 10), ' ', IntPower(2, -2), ' ', Hypot(3, 4)); // expect: 3 3 4 1024 0.25 5
  WriteLn(RadToDeg(Pi), ' ', DegToRad(180) = Pi, ' ', Round(Sin(Pi / 2)), ' ', Round(Cos(0)), ' ', Tan(0), ' ', ArcTan2(1, 1) * 4 = Pi); // expect: 180 True 1 1 0 True
  DivMod(17, 5, q, r);
  WriteLn(q, ' ', r);                                      // expect: 3 2
  WriteLn(Poly(2, [1, 2, 3]), ' ', Ldexp(1.5, 3), ' ', ArcCot(1) * 4 = Pi, ' ', Round(CotH(1) * 1000)); // expect: 17 12 True 1313
  Frexp(12, s1, q);
  WriteLn(s1, ' ', q);                                     // expect: 0.75 4
  MomentSkewKurtosis([2, 4, 4, 4, 5, 5, 7, 9], s1, s2, avg, sd, mean2, kurt);
  WriteLn(s1, ' ', s2, ' ', avg, ' ', sd, ' ', mean2, ' ', kurt); // expect: 5 4 5.25 44.5 0.65625 2.78125
  WriteLn(Sum([1, 2, 3.5]), ' ', SumInt([1, 2, 3]), ' ', SumOfSquares([1, 2, 3]), ' ', Norm([3, 4])); // expect: 6.5 6 14 5
  data := [2, 4, 4, 4, 5, 5, 7, 9];
  WriteLn(Mean(data), ' ', PopnStdDev(data), ' ', PopnVariance(data), ' ', TotalVariance(data)); // expect: 5 2 4 32
  WriteLn(FormatFloat('0.000000', StdDev(data)), ' ', FormatFloat('0.000000', Variance(data))); // expect: 2.138090 4.571429
  WriteLn(MaxValue(data), ' ', MinValue([3, -1.5]), ' ', MaxIntValue([3, 9, 2]), ' ', MinIntValue([3, 9, 2])); // expect: 9 -1.5 9 2
  MeanAndStdDev([1, 3], avg, sd);
  SumsAndSquares([1, 2], s1, s2);
  WriteLn(avg, ' ', FormatFloat('0.0000', sd), ' ', s1, ' ', s2); // expect: 2 1.4142 3 5
  r := RandomRange(3, 4);
  WriteLn(r, ' ', RandomRange(7, 7));                      // expect: 3 7
  try Show('sqrt', Sqrt(-1)); except on E: EInvalidOp do WriteLn(E.ClassName, ': ', E.Message); end; // expect: EInvalidOp: Invalid floating point operation
  try Show('ln', Ln(0)); except on E: EZeroDivide do WriteLn(E.ClassName, ': ', E.Message); end;     // expect: EZeroDivide: Floating point division by zero
  try Show('ln', Ln(-1)); except on E: EMathError do WriteLn(E.ClassName, ': ', E.Message); end;     // expect: EInvalidOp: Invalid floating point operation
  try Show('exp', Exp(1000)); except on E: EMathError do WriteLn(E.ClassName, ': ', E.Message); end; // expect: EOverflow: Floating point overflow
  try Show('power', Power(0, -1)); except on E: EMathError do WriteLn(E.ClassName); end;           // expect: EZeroDivide
  try Show('round', Round(1E30)); except on E: EInvalidOp do WriteLn(E.ClassName); end;            // expect: EInvalidOp
  try Show('mean', Mean([])); except on E: EInvalidOp do WriteLn('empty mean'); end;               // expect: empty mean
  try DivMod(1, 0, q, r); except on E: EIntError do WriteLn(E.ClassName, ': ', E.Message); end;   // expect: EDivByZero: Division by zero
end.
