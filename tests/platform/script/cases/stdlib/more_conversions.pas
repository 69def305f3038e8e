begin
  WriteLn(FloatToStrF(1234.567, ffFixed, 15, 2));     // expect: 1234.57
  WriteLn(FloatToStrF(1234.567, ffNumber, 15, 1));    // expect: 1,234.6
  WriteLn(FloatToStrF(0.5, ffGeneral, 15, 2));        // expect: 0.5
  WriteLn(FormatCurr('#,##0.00', 1500));              // expect: 1,500.00
  WriteLn(StrToCurr('12.30') * 2);                    // expect: 24.6
  WriteLn(RoundTo(2.345, -2), ' ', SimpleRoundTo(2.345, -1)); // expect: 2.35 2.3
  WriteLn(AnsiReplaceStr('a.b.c', '.', '/'));         // expect: a/b/c
  WriteLn(ContainsText('Hola Mundo', 'MUNDO'), StartsText('ho', 'Hola'), EndsText('X', 'abc')); // expect: TrueTrueFalse
end.
