// Text to number as the dialect reads it: blanks before an integer, never after it; a real may
// have blanks on both sides; "." is the only decimal separator.
procedure TryInt(const s: string);
begin
  try
    WriteLn('[', s, '] ', StrToInt(s));
  except
    on E: EConvertError do WriteLn(E.Message);
  end;
end;

procedure TryFloat(const s: string);
begin
  try
    WriteLn('[', s, '] ', StrToFloat(s));
  except
    on E: EConvertError do WriteLn(E.Message);
  end;
end;

var i: Integer;
    b: Boolean;
    d: Double;
begin
  TryInt('7 ');               // expect: '7 ' is not a valid integer value
  TryInt('  7');              // expect: [  7] 7
  TryInt('-$1F');             // expect: [-$1F] -31
  TryInt('0x10');             // expect: [0x10] 16
  TryInt('$FFFFFFFF');        // expect: [$FFFFFFFF] -1
  TryInt('+12');              // expect: [+12] 12
  TryInt('-$80000000');       // expect: [-$80000000] -2147483648
  TryInt('2147483647');       // expect: [2147483647] 2147483647
  TryInt('2147483648');       // expect: '2147483648' is not a valid integer value
  TryInt('-2147483648');      // expect: [-2147483648] -2147483648
  TryInt('');                 // expect: '' is not a valid integer value
  TryInt('-');                // expect: '-' is not a valid integer value
  TryInt('1.0');              // expect: '1.0' is not a valid integer value
  TryInt(#9'5');              // expect: '	5' is not a valid integer value
  WriteLn(StrToInt64('9000000000'), ' ', StrToInt64Def('9000000000 ', -1)); // expect: 9000000000 -1
  WriteLn(StrToInt64('-9223372036854775808'), ' ', StrToInt64('$FFFFFFFFFFFFFFFF'), ' ', StrToInt64Def('9223372036854775808', 0)); // expect: -9223372036854775808 -1 0
  WriteLn(StrToIntDef('7 ', -1), ' ', StrToIntDef(' 7', -1)); // expect: -1 7
  WriteLn(TryStrToInt('12', i), ' ', i, ' ', TryStrToInt('12a', i), ' ', i); // expect: True 12 False 12
  TryFloat(' 1.25 ');         // expect: [ 1.25 ] 1.25
  TryFloat('1,25');           // expect: '1,25' is not a valid floating point value
  TryFloat('.5');             // expect: [.5] 0.5
  TryFloat('-2.5E3');         // expect: [-2.5E3] -2500
  TryFloat('1e');             // expect: '1e' is not a valid floating point value
  TryFloat('inf');            // expect: 'inf' is not a valid floating point value
  TryFloat('1.5x');           // expect: '1.5x' is not a valid floating point value
  TryFloat(#10'1');           // expect: '
  // expect: 1' is not a valid floating point value
  WriteLn(StrToFloatDef('abc', -1), ' ', TryStrToFloat('2.5', d), ' ', d); // expect: -1 True 2.5
  WriteLn(StrToCurr('1.23456'), ' ', StrToCurrDef('x', 0.5)); // expect: 1.2346 0.5
  WriteLn(TryStrToCurr('3', d), ' ', d);       // expect: True 3
  WriteLn(FloatToCurr(1.23456), ' ', TryFloatToCurr(1E20, d), ' ', d); // expect: 1.2346 False 3
  try
    FloatToCurr(1E20);
  except
    on E: EConvertError do WriteLn(E.Message); // expect: '1E20' is not a valid currency value
  end;
  WriteLn(StrToBool('true'), StrToBool('0'), StrToBool(' 2'), StrToBoolDef('si', False)); // expect: TrueFalseTrueFalse
  WriteLn(TryStrToBool('FALSE', b), ' ', b);  // expect: True False
  try
    StrToBool('yes');
  except
    on E: EConvertError do WriteLn(E.Message); // expect: 'yes' is not a valid boolean value
  end;
  WriteLn(BoolToStr(True), ' ', BoolToStr(False, True)); // expect: -1 False
end.
