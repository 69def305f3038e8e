const Dias: array[1..3] of string = ('lun', 'mar', 'mié');
var s, d: string;
    n: Integer;
    L: TStringList;
begin
  for d in Dias do Write(d, ';');
  WriteLn;                              // expect: lun;mar;mié;
  n := 0;
  for s in 'abc' do n := n + Ord(s[1]) - Ord('a');
  WriteLn(n);                           // expect: 3
  for n in [3, 5] do Write(n);
  WriteLn;                              // expect: 35
  L := TStringList.Create;
  L.CommaText := 'x,y,z';
  for s in L do
  begin
    if s = 'z' then Break;
    Write(s);
  end;
  WriteLn;                              // expect: xy
  L.Free;
  for n in 42 do ;
end.
// expect error: for ... in needs an array, a set, a text or a list, not Int64 (line 22:3)
