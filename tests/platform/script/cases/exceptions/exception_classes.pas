// The standard exception classes and their families: integer faults are EIntError (under
// EExternal), floating point faults EMathError.
var i, zero: Integer;
    a: array[1..3] of Integer;

procedure Family(E: Exception);
begin
  WriteLn(E.ClassName, ' int:', E is EIntError, ' math:', E is EMathError, ' external:', E is EExternal);
end;

begin
  zero := 0;
  try i := 1 div zero; except on E: EIntError do Family(E); end;        // expect: EDivByZero int:True math:False external:True
  try i := 5; a[i] := 1; except on E: EIntError do Family(E); end;      // expect: ERangeError int:True math:False external:True
  try raise EIntOverflow.Create('Integer overflow'); except on E: EIntError do Family(E); end; // expect: EIntOverflow int:True math:False external:True
  try raise EZeroDivide.Create('z'); except on E: EMathError do Family(E); end;               // expect: EZeroDivide int:False math:True external:True
  try raise EInvalidOp.Create('i'); except on E: EMathError do Family(E); end;                // expect: EInvalidOp int:False math:True external:True
  try raise EOverflow.Create('o'); except on E: EExternal do Family(E); end;                  // expect: EOverflow int:False math:True external:True
  try raise EUnderflow.Create('u'); except on E: EMathError do Family(E); end;                // expect: EUnderflow int:False math:True external:True
  try StrToInt('x'); except on E: Exception do Family(E); end;                                // expect: EConvertError int:False math:False external:False
  try
    try
      StrToInt('x');
    except
      on E: EIntError do WriteLn('wrong handler');
    end;
  except
    on E: EConvertError do WriteLn('passed by EIntError: ', E.Message);   // expect: passed by EIntError: 'x' is not a valid integer value
  end;
  try raise EArgumentOutOfRangeException.Create('fuera'); except on E: EArgumentException do WriteLn(E.ClassName, ' ', E.Message); end; // expect: EArgumentOutOfRangeException fuera
  try raise EConvertError.CreateFmt('%d de %s', [3, 'x']); except on E: EConvertError do WriteLn(E.Message); end; // expect: 3 de x
  try Abort; except on E: EAbort do WriteLn(E.ClassName, ' ', E.Message); end;               // expect: EAbort Operation aborted
  try Assert(1 = 2, 'total distinto'); except on E: EAssertionFailed do WriteLn(E.Message); end; // expect: total distinto
  Assert(True);
  try raise EDatabaseError.Create('sin conexión'); except on E: Exception do WriteLn(E.ClassName, ' ', E.Message); end; // expect: EDatabaseError sin conexión
  try raise EStringListError.Create('l'); except on E: EListError do WriteLn('wrong'); on E: Exception do WriteLn(E.ClassName); end; // expect: EStringListError
end.
