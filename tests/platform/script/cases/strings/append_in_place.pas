// s := s + x keeps value semantics: a copy taken before is not changed.
var s, t: string;
    i: Integer;
begin
  s := 'a';
  t := s;
  s := s + 'b' + 'c';
  WriteLn(s, ' ', t);        // expect: abc a
  s := s + s;
  WriteLn(s);                // expect: abcabc
  s := '';
  for i := 1 to 5 do
    s := s + IntToStr(i);
  WriteLn(s);                // expect: 12345
  s := '1';
  s := s + 2;                // a numeric text plus a number adds
  WriteLn(s);                // expect: 3
end.
