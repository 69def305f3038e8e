var d: TDateTime;
    y, m, dd: Word;
    h, n, s, ms: Word;
begin
  d := EncodeDate(2024, 2, 29);
  WriteLn(DateToStr(d));                        // expect: 29/02/2024
  WriteLn(d);                                   // expect: 29/02/2024
  WriteLn(Trunc(d));                            // expect: 45351
  DecodeDate(d + 1, y, m, dd);
  WriteLn(y, '-', m, '-', dd);                  // expect: 2024-3-1
  d := d + EncodeTime(13, 5, 9, 0);
  WriteLn(DateTimeToStr(d));                    // expect: 29/02/2024 13:05:09
  DecodeTime(d, h, n, s, ms);
  WriteLn(h, ':', n, ':', s);                   // expect: 13:5:9
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn', d)); // expect: 2024-02-29 13:05
  WriteLn(FormatDateTime('dd "de" mmmm', d));   // expect: 29 de febrero
  WriteLn(DateToStr(IncMonth(EncodeDate(2024, 1, 31), 1))); // expect: 29/02/2024
  WriteLn(DayOfWeek(EncodeDate(2024, 3, 3)));   // expect: 1
  WriteLn(DateToStr(StrToDate('05/06/2023')));  // expect: 05/06/2023
  WriteLn(FormatDateTime('dd/mm/yyyy', StrToDate('2023-06-05'))); // expect: 05/06/2023
  try
    StrToDate('31/02/2023');
  except
    on E: EConvertError do WriteLn(E.Message);  // expect: '31/02/2023' is not a valid date
  end;
end.
