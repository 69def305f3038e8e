type TDigits = set of 0..9;
var s, t: TDigits;
    i: Integer;
begin
  s := [1, 2, 3];
  t := [3, 4];
  Include(s, 7);
  Exclude(s, 1);
  for i := 0 to 9 do if i in s then Write(i);
  WriteLn;                                     // expect: 237
  for i := 0 to 9 do if i in s + t then Write(i);
  WriteLn;                                     // expect: 2347
  for i := 0 to 9 do if i in s - t then Write(i);
  WriteLn;                                     // expect: 27
  for i := 0 to 9 do if i in s * t then Write(i);
  WriteLn;                                     // expect: 3
  WriteLn(5 in []);                            // expect: False
end.
