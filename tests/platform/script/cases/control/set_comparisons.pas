// Sets compare by their members, whatever order they were written in.
type
  TDigits = set of 0..9;
  TLetters = set of Char;
var
  s, t, none: TDigits;
  l: TLetters;
begin
  s := [1, 2, 3];
  t := [3, 2, 1];
  WriteLn(s = t, ' ', s <> t);                 // expect: True False
  WriteLn(s <= t, ' ', s >= t);                // expect: True True
  t := [1, 2];
  WriteLn(s = t, ' ', s <> t);                 // expect: False True
  WriteLn(t <= s, ' ', s <= t);                // expect: True False
  WriteLn(s >= t, ' ', t >= s);                // expect: True False
  WriteLn(s = [], ' ', [] = s, ' ', s <> []); // expect: False False True
  WriteLn(none = [], ' ', [] <= s, ' ', 4 in none); // expect: True True False
  s := s - [1, 2, 3];
  WriteLn(s = [], ' ', s = none);              // expect: True True
  WriteLn([1, 1, 2] = [2, 1]);                 // expect: True
  l := ['a'..'c'];
  WriteLn(l = ['c', 'b', 'a'], ' ', ['b'] <= l, ' ', l >= ['d']); // expect: True True False
  if [2] <= [1, 2] then WriteLn('subset');     // expect: subset
end.
