// Periods between dates, stepping, comparing and recoding. Months and years between two dates
// count 30.4375 and 365.25 days, as the library does.
const F = 'dd/mm/yyyy hh:nn:ss';
var a, b, d: TDateTime;
    y, m, dd: Word;
    txt: string;
begin
  a := EncodeDateTime(2024, 3, 1, 12, 0, 0, 0);
  b := EncodeDate(2024, 2, 28);
  WriteLn(DaysBetween(a, b), ' ', HoursBetween(b, a), ' ', MinutesBetween(a, b), ' ', SecondsBetween(a, b), ' ', MilliSecondsBetween(a, a + OneSecond)); // expect: 2 60 3600 216000 1000
  WriteLn(DaySpan(a, b), ' ', HourSpan(a, b), ' ', WeekSpan(b, b + 3.5)); // expect: 2.5 60 0.5
  WriteLn(YearsBetween(EncodeDate(2000, 1, 1), EncodeDate(2024, 1, 1)), ' ', YearsBetween(EncodeDate(2024, 2, 29), EncodeDate(2023, 3, 1))); // expect: 24 0
  WriteLn(MonthsBetween(EncodeDate(2024, 1, 1), EncodeDate(2024, 7, 1)), ' ', MonthsBetween(EncodeDate(2024, 1, 1), EncodeDate(2024, 7, 2)), ' ', WeeksBetween(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 14))); // expect: 5 6 1
  WriteLn(WithinPastDays(EncodeDate(2024, 3, 10), EncodeDate(2024, 3, 1), 9), WithinPastDays(EncodeDate(2024, 3, 10), EncodeDate(2024, 3, 1), 8), WithinPastHours(a, b, 60)); // expect: TrueFalseTrue
  WriteLn(FormatDateTime(F, IncHour(EncodeDate(2024, 3, 31), 25)));      // expect: 01/04/2024 01:00:00
  WriteLn(FormatDateTime(F, IncMinute(EncodeDate(2024, 3, 31), -1)));    // expect: 30/03/2024 23:59:00
  WriteLn(FormatDateTime(F, IncSecond(EncodeDate(2024, 9, 8), 86399)));  // expect: 08/09/2024 23:59:59
  WriteLn(DateToStr(IncYear(EncodeDate(2024, 2, 29))), ' ', DateToStr(IncYear(EncodeDate(2024, 2, 29), -4)), ' ', DateToStr(IncWeek(EncodeDate(2024, 2, 26), 1))); // expect: 28/02/2025 29/02/2020 04/03/2024
  WriteLn(FormatDateTime('hh:nn:ss.zzz', IncMilliSecond(EncodeTime(10, 0, 0, 0), -1))); // expect: 09:59:59.999
  y := 2024; m := 1; dd := 31;
  IncAMonth(y, m, dd);
  WriteLn(y, '-', m, '-', dd);                                           // expect: 2024-2-29
  WriteLn(CompareDateTime(a, b), ' ', CompareDate(a, a + 0.1), ' ', CompareTime(a, b), ' ', SameDate(a, EncodeDate(2024, 3, 1)), ' ', SameTime(a, b + 0.5), ' ', SameDateTime(a, a)); // expect: 1 0 1 True True True
  WriteLn(DateToStr(RecodeDay(EncodeDate(2024, 2, 10), 29)), ' ', FormatDateTime(F, RecodeTime(a, RecodeLeaveFieldAsIs, 30, 0, 0))); // expect: 29/02/2024 01/03/2024 12:30:00
  WriteLn(FormatDateTime(F, RecodeDateTime(a, 2023, RecodeLeaveFieldAsIs, 5, 8, 0, 0, 0)), ' ', FormatDateTime(F, RecodeHour(a, 23))); // expect: 05/03/2023 08:00:00 01/03/2024 23:00:00
  WriteLn(TryRecodeDateTime(a, 2023, 2, 29, 0, 0, 0, 0, d), TryRecodeDateTime(a, 2023, 2, 28, 0, 0, 0, 0, d), ' ', DateToStr(d)); // expect: FalseTrue 28/02/2023
  try
    RecodeYear(EncodeDateTime(2024, 2, 29, 7, 30, 0, 0), 2023);
  except
    on E: EConvertError do WriteLn(E.Message);                          // expect: '2023/2/29 7:30:0.0' is not a valid date and time
  end;
  d := a;
  ReplaceTime(d, EncodeTime(8, 15, 0, 0));
  WriteLn(FormatDateTime(F, d));                                         // expect: 01/03/2024 08:15:00
  ReplaceDate(d, EncodeDate(2025, 1, 2));
  WriteLn(FormatDateTime(F, d));                                         // expect: 02/01/2025 08:15:00
  WriteLn(DateTimeToUnix(EncodeDate(2024, 1, 1)), ' ', DateToStr(UnixToDateTime(0)), ' ', FormatDateTime(F, UnixToDateTime(1704067261))); // expect: 1704067200 01/01/1970 01/01/2024 00:01:01
  WriteLn(DateTimeToJulianDate(EncodeDate(2000, 1, 1) + 0.5), ' ', DateToStr(JulianDateToDateTime(2451545)), ' ', DateTimeToModifiedJulianDate(EncodeDate(1858, 11, 17))); // expect: 2451545 01/01/2000 0
  try
    JulianDateToDateTime(1);
  except
    on E: EConvertError do WriteLn(E.Message);                          // expect: 1.00 Julian cannot be represented as a DateTime
  end;
  WriteLn(TryJulianDateToDateTime(1, d), TryModifiedJulianDateToDateTime(0, d), ' ', DateToStr(d)); // expect: FalseTrue 17/11/1858
  WriteLn(TryStrToDate('31/02/2023', d), TryStrToDate('28/02/2023', d), ' ', DateToStr(d)); // expect: FalseTrue 28/02/2023
  WriteLn(TryStrToDateTime('01/03/2024 10:20:30', d), ' ', TimeToStr(d), ' ', TryStrToTime('10:61', d)); // expect: True 10:20:30 False
  WriteLn(TimeToStr(StrToTimeDef('25:00', EncodeTime(1, 0, 0, 0))), ' ', DateTimeToStr(StrToDateTimeDef('x', EncodeDate(2024, 5, 6)))); // expect: 01:00:00 06/05/2024
  DateTimeToString(txt, 'yyyy/mm', a);
  WriteLn(txt, ' ', HoursPerDay, ' ', MinsPerDay, ' ', DaySunday, ' ', OneHour * 24, ' ', DateToStr(MaxDateTime)); // expect: 2024/03 24 1440 7 1 31/12/9999
  WriteLn(IsToday(Today), IsToday(Yesterday), ' ', Tomorrow - Today, ' ', IsSameDay(Now, Today), ' ', CurrentYear = YearOf(Date)); // expect: TrueFalse 1 True True
end.
