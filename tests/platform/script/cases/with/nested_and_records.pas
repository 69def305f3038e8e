type
  TPunto = record
    X, Y: Integer;
  end;
var
  pts: array[1..2] of TPunto;
  A, B: TStringList;
  Count: Integer;

procedure Mover;
var p: TPunto;
begin
  p.X := 1;
  with p do
    X := X + 10;              // a local record changes in place
  WriteLn(p.X);
end;

begin
  with pts[2] do
  begin
    X := 5;
    Y := X * 2;
  end;
  WriteLn(pts[2].X, ' ', pts[2].Y, ' ', pts[1].X);   // expect: 5 10 0
  Mover;                      // expect: 11
  A := TStringList.Create;
  B := TStringList.Create;
  A.Add('a1');
  Count := -1;
  with A, B do
  begin
    Add('b1');                // the innermost with-value answers first
    Add('b2');
    WriteLn(Count);           // expect: 2
  end;
  WriteLn(A.Count, ' ', B.Count, ' ', Count);       // expect: 1 2 -1
  A.Free;
  B.Free;
end.
