// An element passed by reference, or indexed by a call, stays valid when the call replaces the
// array: the write lands in the array the element belonged to, and nothing breaks.
var a: array of Integer;

procedure Grow(var x: Integer);
begin
  SetLength(a, 1000);
  x := 5;
end;

function Idx: Integer;
begin
  SetLength(a, 2000);
  Result := 0;
end;

begin
  SetLength(a, 1);
  Grow(a[0]);
  WriteLn(Length(a), ' ', a[0]);   // expect: 1000 0
  a[Idx] := 7;
  WriteLn(Length(a), ' ', a[0]);   // expect: 2000 7
end.
