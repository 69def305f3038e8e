// `arr := nil` empties a dynamic array, which stays usable; Copy with its index or count left
// out copies to the end.
var a, b: array of Integer;
    i: Integer;
begin
  SetLength(a, 3);
  for i := 0 to 2 do a[i] := (i + 1) * 10;
  b := Copy(a);
  WriteLn(Length(b), ' ', b[0], ' ', b[2]);      // expect: 3 10 30
  b[0] := 99;
  WriteLn(a[0]);                                 // expect: 10
  b := Copy(a, 1);
  WriteLn(Length(b), ' ', b[0]);                 // expect: 2 20
  b := Copy(a, 2, 1000000);
  WriteLn(Length(b), ' ', b[0]);                 // expect: 1 30
  WriteLn(Length(Copy(a, 5)));                   // expect: 0
  a := nil;
  WriteLn(Length(a), ' ', a = nil, ' ', High(a)); // expect: 0 True -1
  SetLength(a, 2);
  a[1] := 4;
  WriteLn(Length(a), ' ', a[1], ' ', a = nil);   // expect: 2 4 False
  WriteLn(Length(Copy(a)));                      // expect: 2
end.
