// Large static arrays hold what a run writes: rows and records are shared until written.
type
  TCell = record
    Value: Integer;
    Note: string;
  end;
var
  grid: array[1..10000, 1..1000] of Integer;
  cells: array[1..100000] of TCell;
  other: array[1..10000, 1..1000] of Integer;

procedure NeverCalled;
var big: array[1..10000000] of Double;
begin
  big[1] := 1;
end;

function Sum(n: Integer): Integer;
var local: array[1..1000, 1..1000] of Integer;
begin
  local[n, n] := n;
  if n = 1 then Result := local[1, 1]
  else Result := local[n, n] + Sum(n - 1);
end;

begin
  grid[1, 1] := 5;
  grid[10000, 1000] := 7;
  WriteLn(grid[1, 1], ' ', grid[10000, 1000], ' ', grid[5000, 500], ' ', other[1, 1]); // expect: 5 7 0 0
  cells[3].Value := 9;
  cells[3].Note := 'x';
  WriteLn(cells[3].Value, cells[3].Note, ' ', cells[4].Value, '[', cells[4].Note, ']'); // expect: 9x 0[]
  other := grid;
  other[1, 1] := 6;
  WriteLn(grid[1, 1], ' ', other[1, 1], ' ', other[10000, 1000]); // expect: 5 6 7
  WriteLn(Sum(200));                             // expect: 20100
  WriteLn(Length(grid), ' ', Length(grid[1]));   // expect: 10000 1000
end.
