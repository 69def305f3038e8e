var s: string;
begin
  WriteLn('it''s');                 // expect: it's
  WriteLn("double ""quoted""");     // expect: double "quoted"
  s := 'a'#65'b';
  WriteLn(s);                       // expect: aAb
  WriteLn(Length(#13#10));          // expect: 2
  WriteLn(Ord(#9));                 // expect: 9
  s := 'Hola';
  WriteLn(s[1], s[4]);              // expect: Ha
  s[1] := 'h';
  WriteLn(s);                       // expect: hola
  WriteLn('abc' < 'abd');           // expect: True
  WriteLn('x' + IntToStr(5));       // expect: x5
end.
