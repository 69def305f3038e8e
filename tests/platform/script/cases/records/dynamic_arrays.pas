// Dynamic arrays are references: every name holding one sees writes through the others.
// Copy and SetLength give a name its own array; records and static arrays stay values.
type
  TInts = array of Integer;
  TPoint = record
    X: Integer;
    Items: TInts;
  end;
  TTriple = array[0..2] of Integer;
var
  a, b, c: TInts;
  other: array of Integer;
  p, q: TPoint;
  s, t: TTriple;
  grid: array of TInts;

procedure Fill(x: TInts; v: Integer);
var i: Integer;
begin
  for i := 0 to High(x) do x[i] := v;
end;

// `array of T` as a value parameter: the routine has its own copy.
procedure Bump(x: array of Integer);
begin
  x[0] := 100;
  WriteLn(x[0], ' ', Length(x));
end;

function Make(n: Integer): TInts;
begin
  SetLength(Result, n);
  Result[0] := n;
end;

begin
  WriteLn(a = nil, ' ', Length(a));        // expect: True 0
  SetLength(a, 3);
  WriteLn(a = nil, ' ', a <> nil);         // expect: False True
  b := a;
  b[0] := 9;
  WriteLn(a[0], ' ', b[0]);                // expect: 9 9
  other := a;
  other[1] := 8;
  WriteLn(a[1], ' ', a = other);           // expect: 8 True
  Fill(a, 4);
  WriteLn(a[0], a[1], a[2], ' ', b[2]);    // expect: 444 4
  Bump(a);                                 // expect: 100 3
  WriteLn(a[0]);                           // expect: 4
  c := Copy(a, 0, Length(a));
  c[0] := 1;
  WriteLn(a[0], ' ', c[0], ' ', a = c);    // expect: 4 1 False
  b := a;
  SetLength(b, 5);
  b[0] := 7;
  WriteLn(a[0], ' ', b[0], ' ', Length(a), ' ', Length(b), ' ', b[2]); // expect: 4 7 3 5 4
  SetLength(a, 2);
  WriteLn(Length(a), ' ', a[1]);           // expect: 2 4
  p.X := 1;
  SetLength(p.Items, 1);
  q := p;
  q.X := 2;
  q.Items[0] := 5;
  WriteLn(p.X, ' ', q.X, ' ', p.Items[0]); // expect: 1 2 5
  SetLength(q.Items, 2);
  q.Items[0] := 6;
  WriteLn(p.Items[0], ' ', q.Items[0]);    // expect: 5 6
  s[0] := 1;
  t := s;
  t[0] := 2;
  WriteLn(s[0], ' ', t[0]);                // expect: 1 2
  SetLength(grid, 2);
  grid[0] := Make(2);
  grid[1] := grid[0];
  grid[1][1] := 6;
  WriteLn(grid[0][0], grid[0][1]);         // expect: 26
end.
