procedure Outer;
  procedure Inner; begin end;
var h: TNotifyEvent;
begin
  h := @Inner;
end;
begin
end.
// expect error: Only routines of the script's outer level can be used as values: Inner (in Outer, line 5:9)
