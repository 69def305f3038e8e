// Both operands of and/or run, whatever the first one gives.
var calls: Integer;

function Mark(b: Boolean): Boolean;
begin
  calls := calls + 1;
  Result := b;
end;

begin
  calls := 0;
  if Mark(False) and Mark(True) then WriteLn('no');
  WriteLn(calls);                       // expect: 2
  calls := 0;
  if Mark(True) or Mark(False) then WriteLn('yes');  // expect: yes
  WriteLn(calls);                       // expect: 2
  calls := 0;
  WriteLn(Mark(True) xor Mark(True));   // expect: False
  WriteLn(calls);                       // expect: 2
end.
