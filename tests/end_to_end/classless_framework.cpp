// The binary of a framework that loads cleanly but registers no class at all, so the
// principal class that its Info.plist names does not exist. Deliberately empty: any
// code here could only register something.
