type
  TPoint = record
    X, Y: Integer;
  end;
  TRow = array[1..3] of Integer;

var
  p, q: TPoint;
  r, s: TRow;
  d: array of string;
  m: array[0..1, 0..1] of Integer;
  i: Integer;

procedure Move(var pt: TPoint; dx: Integer);
begin
  pt.X := pt.X + dx;
end;

begin
  p.X := 1; p.Y := 2;
  q := p;
  q.X := 10;
  WriteLn(p.X, ' ', q.X);          // expect: 1 10
  Move(p, 5);
  WriteLn(p.X);                    // expect: 6
  for i := 1 to 3 do r[i] := i * i;
  s := r;
  s[1] := 100;
  WriteLn(r[1], ' ', s[1], ' ', r[3]);  // expect: 1 100 9
  WriteLn(Low(r), ' ', High(r), ' ', Length(r)); // expect: 1 3 3
  SetLength(d, 2);
  d[0] := 'a'; d[1] := 'b';
  WriteLn(Length(d), d[0], d[1]);  // expect: 2ab
  m[1, 0] := 7;
  m[0][1] := 8;
  WriteLn(m[1][0], m[0, 1]);       // expect: 78
  with p do
  begin
    X := 0;
    Y := Y + 1;
  end;
  WriteLn(p.X, ' ', p.Y);          // expect: 0 3
end.
