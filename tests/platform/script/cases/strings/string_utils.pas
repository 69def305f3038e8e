// The string routines of the system, system utilities and string utilities libraries.
var parts: array of string;
    i: Integer;
begin
  WriteLn(LastDelimiter('\.', 'c:\docs\factura.2024.pdf'), ' ', LastDelimiter(',', 'abc')); // expect: 21 0
  WriteLn(IsDelimiter('-/', '12-05', 3), IsDelimiter('-/', '12-05', 9), IsDelimiter('-/', '12-05', 0)); // expect: TrueFalseFalse
  WriteLn(CompareStr('a', 'c'), ' ', CompareStr('ab', 'a'), ' ', CompareText('ABC', 'abc'), ' ', CompareText('a', 'B')); // expect: -2 1 0 -1
  WriteLn(SameText('Año', 'AñO'), SameText('ñ', 'Ñ'), AnsiSameText('ñ', 'Ñ'), SameStr('a', 'A'), AnsiSameStr('x', 'x')); // expect: TrueFalseTrueFalseTrue
  WriteLn(AnsiCompareText('árbol', 'BOTE'), ' ', AnsiCompareStr('a', 'A'), ' ', AnsiCompareText('ÑANDÚ', 'ñandú'), ' ', AnsiCompareStr('ñ', 'o')); // expect: -1 -1 0 -1
  WriteLn(AnsiIndexStr('b', ['a', 'b']), ' ', IndexText('B', ['a', 'b']), ' ', AnsiIndexText('z', ['a']), ' ', MatchStr('A', ['a']), ' ', AnsiMatchText('A', ['a'])); // expect: 1 1 -1 False True
  WriteLn(ContainsStr('Hola', 'ol'), ContainsStr('Hola', 'OL'), ContainsText('Hola', 'OL'), ContainsText('Hola', ''), AnsiContainsText('Ñandú', 'ñ')); // expect: TrueFalseTrueFalseTrue
  WriteLn(StartsStr('Ho', 'Hola'), StartsStr('ho', 'Hola'), AnsiStartsText('ho', 'Hola'), EndsStr('la', 'Hola'), AnsiEndsText('LA', 'Hola'), StartsText('', 'x')); // expect: TrueFalseTrueTrueTrueTrue
  WriteLn(LeftStr('abcdef', 2), ' ', RightStr('abcdef', 2), ' ', MidStr('abcdef', 3, 2), ' ', AnsiMidStr('abc', 0, 2), ' [', LeftStr('abc', -1), ']'); // expect: ab ef cd ab []
  WriteLn(PosEx('a', 'banana', 3), ' ', PosEx('a', 'banana', 7), ' ', PosEx('', 'banana'), ' ', Pos('na', 'banana', 4)); // expect: 4 0 0 5
  WriteLn(StuffString('abcdef', 2, 3, 'XY'), ' ', StuffString('abc', 5, 1, 'Z')); // expect: aXYef abcZ
  WriteLn(DupeString('ab', 3), '[', DupeString('x', -1), '] ', ReverseString('abc'), ' ', AnsiReverseString('ñu')); // expect: ababab[] cba uñ
  WriteLn(ReplaceStr('a.b.c', '.', '/'), ' ', ReplaceText('aXbx', 'x', '_'), ' ', AnsiReplaceText('Año', 'AÑ', 'añ')); // expect: a/b/c a_b_ año
  WriteLn(AnsiQuotedStr('di "hola"', '"'), ' ', AnsiDequotedStr('"di ""hola"""', '"')); // expect: "di ""hola""" di "hola"
  WriteLn(AnsiDequotedStr('''ab', ''''), ' ', AnsiDequotedStr('''ab''cd', ''''), ' [', AnsiDequotedStr('''''', ''''), '] ', DequotedStr('''x''')); // expect: 'ab ab [] x
  WriteLn(Length(AdjustLineBreaks('a'#10'b'#13'c'#13#10'd')));  // expect: 10
  WriteLn(IsValidIdent('_abc1'), IsValidIdent('1abc'), IsValidIdent('a.b'), IsValidIdent('a.b', True), IsValidIdent('a.', True), IsValidIdent('')); // expect: TrueFalseFalseTrueFalseFalse
  parts := SplitString('a,b;;c', ',;');
  for i := 0 to High(parts) do
    Write('[', parts[i], ']');
  WriteLn;                                                      // expect: [a][b][][c]
  WriteLn(Length(SplitString('', ',')), ' ', Length(SplitString('x,', ','))); // expect: 0 2
  WriteLn(RandomFrom(['uno']));                                 // expect: uno
end.
