// A set is walked in ordinal order, each member once, however it was built.
type TLetras = set of Char;
     TDigits = set of 0..9;
var c: Char;
    s: string;
    i: Integer;
    letras: TLetras;
    digitos: TDigits;
begin
  s := '';
  for c in ['z', 'a', 'm'] do s := s + c;
  WriteLn(s);                                    // expect: amz
  letras := ['z', 'a', 'm', 'a'];
  s := '';
  for c in letras do s := s + c;
  WriteLn(s);                                    // expect: amz
  Include(letras, 'b');
  s := '';
  for c in letras do s := s + c;
  WriteLn(s);                                    // expect: abmz
  digitos := [9, 2] + [5, 0];
  for i in digitos do Write(i);
  WriteLn;                                       // expect: 0259
  for i in [8, 3] + [1] do Write(i);
  WriteLn;                                       // expect: 138
end.
