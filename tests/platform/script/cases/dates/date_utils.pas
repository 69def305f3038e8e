// The date routines of the system utilities and date utilities libraries. Weeks are ISO weeks:
// Monday is day 1, and week 1 holds the year's first Thursday.
const F = 'dd/mm/yyyy hh:nn:ss.zzz';
var d, e: TDateTime;
    y, m, dd, h, n, s, ms, w, dow: Word;
    txt: string;

procedure Check(const what: string; v: TDateTime);
begin
  WriteLn(what, ' ', FormatDateTime(F, v));
end;

procedure Fails(const what: string);
begin
  WriteLn(what);
end;

begin
  WriteLn(IsLeapYear(2024), IsLeapYear(1900), IsLeapYear(2000), IsInLeapYear(EncodeDate(2023, 5, 1))); // expect: TrueFalseTrueFalse
  WriteLn(DaysInAMonth(2023, 2), ' ', DaysInMonth(EncodeDate(2024, 2, 10)), ' ', DaysInAYear(2100), ' ', DaysInYear(EncodeDate(2024, 7, 1))); // expect: 28 29 365 366
  WriteLn(WeeksInAYear(2020), ' ', WeeksInAYear(2021), ' ', WeeksInYear(EncodeDate(2026, 6, 1))); // expect: 53 52 53
  d := EncodeDate(2024, 3, 3);
  WriteLn(DayOfTheWeek(d), ' ', DayOfWeek(d), ' ', DayOfTheYear(EncodeDate(2024, 12, 31)), ' ', DayOfTheMonth(d)); // expect: 7 1 366 3
  WriteLn(WeekOfTheYear(EncodeDate(2021, 1, 1)), ' ', WeekOf(EncodeDate(2024, 12, 30)), ' ', NthDayOfWeek(EncodeDate(2024, 3, 14))); // expect: 53 1 2
  DecodeDateWeek(EncodeDate(2021, 1, 1), y, w, dow);
  WriteLn(y, ' ', w, ' ', dow);                                   // expect: 2020 53 5
  WriteLn(WeekOfTheMonth(EncodeDate(2024, 3, 1)), ' ', WeekOfTheMonth(EncodeDate(2024, 3, 4))); // expect: 5 1
  DecodeDateMonthWeek(EncodeDate(2024, 3, 1), y, m, w, dow);
  WriteLn(y, '-', m, ' ', w, ' ', dow);                           // expect: 2024-2 5 5
  Check('week', EncodeDateWeek(2020, 53, 7));                     // expect: week 03/01/2021 00:00:00.000
  Check('monthweek', EncodeDateMonthWeek(2024, 3, 1, DayMonday)); // expect: monthweek 04/03/2024 00:00:00.000
  Check('dateday', EncodeDateDay(2024, 60));                      // expect: dateday 29/02/2024 00:00:00.000
  Check('2nd tuesday', EncodeDayOfWeekInMonth(2024, 3, 2, DayTuesday)); // expect: 2nd tuesday 12/03/2024 00:00:00.000
  d := EncodeDateTime(2024, 2, 29, 13, 5, 9, 500);
  Check('encoded', d);                                            // expect: encoded 29/02/2024 13:05:09.500
  DecodeDateTime(d, y, m, dd, h, n, s, ms);
  WriteLn(y, ' ', m, ' ', dd, ' ', h, ' ', n, ' ', s, ' ', ms);   // expect: 2024 2 29 13 5 9 500
  WriteLn(HourOf(d), ' ', MinuteOf(d), ' ', SecondOf(d), ' ', MilliSecondOf(d), ' ', MonthOfTheYear(d)); // expect: 13 5 9 500 2
  WriteLn(MinuteOfTheDay(d), ' ', SecondOfTheHour(d), ' ', MilliSecondOfTheSecond(d), ' ', HourOfTheYear(EncodeDateTime(2024, 1, 2, 3, 0, 0, 0)), ' ', MinuteOfTheWeek(EncodeDateTime(2024, 3, 5, 0, 10, 0, 0)), ' ', HourOfTheMonth(d)); // expect: 785 309 500 27 1450 685
  WriteLn(IsPM(d), IsAM(d), ' ', DecodeDateFully(EncodeDate(2024, 3, 3), y, m, dd, dow), ' ', dow); // expect: TrueFalse True 1
  Check('dateof', DateOf(d));                                     // expect: dateof 29/02/2024 00:00:00.000
  Check('timeof', TimeOf(d));                                     // expect: timeof 30/12/1899 13:05:09.500
  Check('month start', StartOfTheMonth(d));                       // expect: month start 01/02/2024 00:00:00.000
  Check('month end', EndOfTheMonth(d));                           // expect: month end 29/02/2024 23:59:59.999
  Check('year end', EndOfTheYear(d));                             // expect: year end 31/12/2024 23:59:59.999
  Check('last year', EndOfAYear(9999));                           // expect: last year 31/12/9999 23:59:59.999
  Check('week start', StartOfTheWeek(EncodeDate(2024, 3, 3)));    // expect: week start 26/02/2024 00:00:00.000
  Check('week end', EndOfTheWeek(EncodeDate(2024, 3, 3)));        // expect: week end 03/03/2024 23:59:59.999
  Check('week 10', StartOfAWeek(2024, 10));                       // expect: week 10 04/03/2024 00:00:00.000
  Check('week 10 end', EndOfAWeek(2024, 10));                     // expect: week 10 end 10/03/2024 23:59:59.999
  Check('day 60', StartOfADay(2024, 60));                         // expect: day 60 29/02/2024 00:00:00.000
  Check('day end', EndOfTheDay(d));                               // expect: day end 29/02/2024 23:59:59.999
  Check('amonth', StartOfAMonth(2023, 12));                       // expect: amonth 01/12/2023 00:00:00.000
  WriteLn(IsValidDate(2023, 2, 29), IsValidTime(24, 0, 0, 0), IsValidTime(24, 0, 1, 0), IsValidDateTime(2024, 1, 1, 23, 60, 0, 0)); // expect: FalseTrueFalseFalse
  WriteLn(IsValidDateDay(2024, 366), IsValidDateDay(2023, 366), IsValidDateWeek(2020, 53, 1), IsValidDateWeek(2021, 53, 1)); // expect: TrueFalseTrueFalse
  WriteLn(TryEncodeDate(2023, 2, 29, e), TryEncodeTime(23, 59, 59, 999, e), TryEncodeDateTime(2024, 1, 1, 0, 0, 0, 0, e), ' ', FormatDateTime('yyyy', e)); // expect: FalseTrueTrue 2024
  WriteLn(TryEncodeDateWeek(2021, 53, e), TryEncodeDateDay(2024, 1, e), ' ', DateToStr(e)); // expect: FalseTrue 01/01/2024
  WriteLn(IsValidDateMonthWeek(2024, 2, 6, 1), IsValidDateMonthWeek(2024, 3, 1, 1), TryEncodeDayOfWeekInMonth(2024, 2, 5, 1, e), TryEncodeDateMonthWeek(2024, 3, 1, 1, e), ' ', DateToStr(e)); // expect: FalseTrueFalseTrue 04/03/2024
  try EncodeDateTime(2023, 2, 30, 0, 0, 0, 0); except on E: EConvertError do Fails(E.Message); end; // expect: '2023/2/30 0:0:0.0' is not a valid date and time
  try EncodeDateWeek(2021, 53); except on E: EConvertError do Fails(E.Message); end;          // expect: (2021, 53, 1) is not a valid DateWeek triplet
  try EncodeDateWeek(9999, 52, 7); except on E: EConvertError do Fails(E.Message); end;       // expect: (9999, 52, 7) is not a valid DateWeek triplet
  try StartOfAYear(0); except on E: EConvertError do Fails(E.Message); end;                    // expect: Invalid argument to date encode
  try EncodeDateDay(2023, 366); except on E: EConvertError do Fails(E.Message); end;          // expect: (2023, 366) is not a valid DateDay pair
  try EncodeDayOfWeekInMonth(2024, 2, 5, DayMonday); except on E: EConvertError do Fails(E.Message); end; // expect: (2024, 2, 5, 1) is not a valid DayOfWeekInMonth quad
  try EncodeDateMonthWeek(2024, 2, 6, 1); except on E: EConvertError do Fails(E.Message); end; // expect: (2024, 2, 6, 1) is not a valid DateMonthWeek quad
  try StartOfAMonth(2024, 13); except on E: EConvertError do Fails(E.Message); end;          // expect: Invalid argument to date encode
end.
