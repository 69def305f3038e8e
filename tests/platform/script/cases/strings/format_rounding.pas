// Formatted numbers round a half away from zero, from the value's 15 significant digits;
// Round keeps rounding a half to the even neighbour.
begin
  WriteLn(Format('%.0f|%.0f|%.0f', [2.5, 3.5, -2.5]));        // expect: 3|4|-3
  WriteLn(Format('%.2f|%.2f|%.2f', [1.005, 2.675, -0.125]));  // expect: 1.01|2.68|-0.13
  WriteLn(Format('%f|%.1f|%.3f', [0.125, 0.04, 1]));          // expect: 0.13|0.0|1.000
  WriteLn(Format('%.1f', [-0.04]));                           // expect: 0.0
  WriteLn(Format('%n|%.0n', [1234567.125, 999.5]));           // expect: 1,234,567.13|1,000
  WriteLn(Format('%e|%.3e', [1500.0, -0.00012345]));          // expect: 1.50000000000000E+003|-1.23E-004
  WriteLn(Format('%g|%g|%g', [0.5, 1E20, 0.00001]));          // expect: 0.5|1E20|1E-5
  WriteLn(Format('[%*d] [%-*d] [%.*f] [%*.*f]', [5, 42, 4, 7, 1, 2.25, 7, 2, 3.14159])); // expect: [   42] [7   ] [2.3] [   3.14]
  WriteLn(Format('%.2f', [12345678901.235]));                 // expect: 12345678901.24
  WriteLn(FormatFloat('0.00', 0.125), ' ', FormatFloat('0.00', 0.135)); // expect: 0.13 0.14
  WriteLn(FormatFloat('#,##0.00', 1234.565), ' ', FormatFloat('0', 0.5), ' ', FormatFloat('0', -0.5)); // expect: 1,234.57 1 -1
  WriteLn(FormatFloat('0.0E+00', 12345), ' ', FormatFloat('0.00E+00', 0.0009995)); // expect: 1.2E+04 1.00E-03
  WriteLn(FormatFloat('$#,##0.00;($#,##0.00)', -1234.5)); // expect: ($1,234.50)
  WriteLn(FormatCurr('0.00', 2.345), ' ', FormatCurr('#,##0.00', 1000.005)); // expect: 2.35 1,000.01
  WriteLn(FloatToStrF(2.675, ffFixed, 15, 2), ' ', FloatToStrF(2.5, ffFixed, 15, 0)); // expect: 2.68 3
  WriteLn(FloatToStrF(1234.5, ffExponent, 4, 2), ' ', FloatToStrF(1234567.891, ffNumber, 15, 2)); // expect: 1.235E+03 1,234,567.89
  WriteLn(FloatToStrF(123.456, ffGeneral, 4, 0), ' ', FloatToStrF(0.00001234, ffGeneral, 3, 0)); // expect: 123.5 1.23E-5
  WriteLn(FloatToStr(0.1 + 0.2), ' ', FloatToStr(1/3), ' ', CurrToStr(10.12346)); // expect: 0.3 0.333333333333333 10.1235
  WriteLn(Round(2.5), ' ', Round(3.5), ' ', Round(-2.5), ' ', Round(2.6)); // expect: 2 4 -2 3
end.
