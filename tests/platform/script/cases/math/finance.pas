// The math library's financial routines: a loan of 1000 at 1% a month over 12 months.
var pmt: Double;
begin
  pmt := Payment(0.01, 12, 1000, 0, ptEndOfPeriod);
  WriteLn(FormatFloat('0.00', pmt));                                              // expect: -88.85
  WriteLn(FormatFloat('0.00', FutureValue(0.01, 12, pmt, 1000, ptEndOfPeriod)));  // expect: 0.00
  WriteLn(FormatFloat('0.00', FutureValue(0.01, 12, -100, 0, ptEndOfPeriod)), ' ', FormatFloat('0.00', FutureValue(0, 12, -100, 0, 0))); // expect: 1268.25 1200.00
  WriteLn(FormatFloat('0.00', PresentValue(0.01, 12, -100, 0, ptEndOfPeriod)));  // expect: 1125.51
  WriteLn(FormatFloat('0.00', InterestPayment(0.01, 1, 12, 1000, 0, ptEndOfPeriod)), ' ', FormatFloat('0.00', InterestPayment(0.01, 2, 12, 1000, 0, 0))); // expect: -10.00 -9.21
  WriteLn(FormatFloat('0.00', PeriodPayment(0.01, 2, 12, 1000, 0, 0)));          // expect: -79.64
  WriteLn(FormatFloat('0.000', NumberOfPeriods(0.01, pmt, 1000, 0, 0)));         // expect: 12.000
  WriteLn(FormatFloat('0.000000', InterestRate(12, pmt, 1000, 0, 0)));           // expect: 0.010000
  WriteLn(FormatFloat('0.00', NetPresentValue(0.1, [100, 100, 100], ptEndOfPeriod))); // expect: 248.69
  WriteLn(FormatFloat('0.000000', InternalRateOfReturn(0.1, [-1000, 300, 400, 500]))); // expect: 0.088963
  WriteLn(SLNDepreciation(1000, 100, 5), ' ', SYDDepreciation(1000, 100, 5, 1), ' ', DoubleDecliningBalance(1000, 100, 5, 2)); // expect: 180 300 240
  try
    FutureValue(-1, 12, 0, 1000, 0);
  except
    on E: EInvalidArgument do WriteLn(E.ClassName, ' ', E.Message, ' ', E is EMathError); // expect: EInvalidArgument FutureValue True
  end;
  try
    SYDDepreciation(1000, 100, 5, 6);
  except
    on E: EMathError do WriteLn(E.Message);                                      // expect: SYDDepreciation
  end;
end.
