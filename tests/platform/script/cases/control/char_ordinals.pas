// Char is a one-letter text that counts as an ordinal.
var c, d: Char; s: string; n: Integer; b: Boolean;
begin
  s := '';
  for c := 'a' to 'e' do s := s + c;
  WriteLn(s);                                   // expect: abcde
  s := '';
  for c := 'e' downto 'a' do s := s + c;
  WriteLn(s);                                   // expect: edcba
  n := 0;
  for c := 'a' to 'z' do n := n + 1;
  WriteLn(n);                                   // expect: 26
  s := '';
  for c := 'b' to 'a' do s := s + c;
  WriteLn('[' + s + ']');                       // expect: []
  s := '';
  for c := 'a' to 'z' do begin
    if c = 'd' then Break;
    if c = 'b' then Continue;
    s := s + c;
  end;
  WriteLn(s);                                   // expect: ac
  WriteLn(c);                                   // expect: d
  WriteLn(Ord('A'), ' ', Chr(66), ' ', Chr(Ord('a') + 2)); // expect: 65 B c
  WriteLn(Succ('a'), Pred('c'));                // expect: bb
  WriteLn(Succ(1), ' ', Pred(1));               // expect: 2 0
  b := Succ(False);
  WriteLn(b);                                   // expect: True
  c := 'x';
  Inc(c);
  WriteLn(c);                                   // expect: y
  Dec(c, 2);
  WriteLn(c);                                   // expect: w
  d := 'a';
  Inc(d, 25);
  WriteLn(d, ' ', Ord(d) - Ord('a'));           // expect: z 25
  s := '';
  for c := 'a' to 'h' do
    case c of
      'a'..'c': s := s + '1';
      'd', 'e': s := s + '2';
      'f'..'g': s := s + '3';
    else
      s := s + '-';
    end;
  WriteLn(s);                                   // expect: 1112233-
  case 'Q' of
    'a'..'z': WriteLn('lower');
    'A'..'Z': WriteLn('upper');                 // expect: upper
  end;
  if 'k' in ['a'..'m'] then WriteLn('in set');  // expect: in set
end.
