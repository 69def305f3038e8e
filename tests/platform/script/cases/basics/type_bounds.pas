// Low and High of a type name are its first and last values.
type
  TColor = (Red, Green, Blue);
  TColors = set of TColor;
  TDigit = 0..9;
  TDigits = set of TDigit;
  TLower = 'a'..'z';
  TRow = array[-2..5] of Integer;
var
  c: TColor;
  r: TRow;
  n: Integer;
begin
  WriteLn(Low(TColor), ' ', High(TColor));     // expect: 0 2
  WriteLn(Low(TColors), ' ', High(TColors));   // expect: 0 2
  WriteLn(Low(TDigit), ' ', High(TDigits));    // expect: 0 9
  WriteLn(Low(TLower), High(TLower));          // expect: az
  WriteLn(Low(TRow), ' ', High(TRow));         // expect: -2 5
  WriteLn(Low(Integer), ' ', High(Integer));   // expect: -2147483648 2147483647
  WriteLn(Low(Int64), ' ', High(Int64));       // expect: -9223372036854775808 9223372036854775807
  WriteLn(Low(Byte), ' ', High(Word), ' ', High(Cardinal)); // expect: 0 65535 4294967295
  WriteLn(Low(Boolean), ' ', High(Boolean));   // expect: False True
  WriteLn(Ord(High(Char)), ' ', Ord(Low(Char))); // expect: 65535 0
  for c := Low(TColor) to High(TColor) do Write(c);
  WriteLn;                                     // expect: 012
  // Integers wrap: the absolute value of the lowest Int64 is itself.
  WriteLn(Abs(Low(Int64)));                    // expect: -9223372036854775808
  WriteLn(Abs(Low(Int64) + 1));                // expect: 9223372036854775807
  // Indexes and set ranges at the ends of Int64.
  try
    WriteLn(r[Low(Int64)]);
  except
    on E: ERangeError do WriteLn(E.Message);   // expect: Index out of range (-9223372036854775808)
  end;
  for n in [High(Int64) - 1..High(Int64)] do WriteLn(n); // expect: 9223372036854775806
                                               // expect: 9223372036854775807
  try
    WriteLn(Length([Low(Int64)..High(Int64)]));
  except
    on E: Exception do WriteLn(E.Message);     // expect: Set range too large
  end;
end.
