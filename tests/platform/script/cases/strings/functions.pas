var s: string;
begin
  WriteLn('[' + Trim('  a b  ') + ']');          // expect: [a b]
  WriteLn('[' + TrimLeft('  a ') + ']');         // expect: [a ]
  WriteLn('[' + TrimRight('  a ') + ']');        // expect: [  a]
  WriteLn(UpperCase('ñandú abc'));               // expect: ñANDú ABC
  WriteLn(AnsiUpperCase('ñandú'));               // expect: ÑANDÚ
  WriteLn(LowerCase('ABC'), AnsiLowerCase('ÁB')); // expect: abcáb
  WriteLn(Copy('abcdef', 2, 3));                 // expect: bcd
  WriteLn(Copy('abcdef', 5, 100));               // expect: ef
  WriteLn('[' + Copy('abc', 10, 2) + ']');       // expect: []
  WriteLn(Pos('cd', 'abcdef'), ' ', Pos('z', 'abc')); // expect: 3 0
  s := 'abcdef';
  Delete(s, 2, 2);
  WriteLn(s);                                    // expect: adef
  Insert('XY', s, 2);
  WriteLn(s);                                    // expect: aXYdef
  WriteLn(StringReplace('a-b-c', '-', '+', [rfReplaceAll]));   // expect: a+b+c
  WriteLn(StringReplace('a-b-c', '-', '+', []));               // expect: a+b-c
  WriteLn(StringReplace('aXbx', 'x', '_', [rfReplaceAll, rfIgnoreCase])); // expect: a_b_
  WriteLn(QuotedStr('O''Brien'));                // expect: 'O''Brien'
  WriteLn(Chr(65), Ord('a'));                    // expect: A97
  WriteLn(IntToStr(-42), ' ', StrToInt(' 17'));  // expect: -42 17
  WriteLn(StrToIntDef('x', 9), ' ', StrToIntDef('12', 9)); // expect: 9 12
  WriteLn(FloatToStr(2.5), ' ', StrToFloat('1.25') * 2);    // expect: 2.5 2.5
  WriteLn(StrToFloatDef('1,5', -1));             // expect: -1
  WriteLn(Length('añb'));                        // expect: 3
end.
