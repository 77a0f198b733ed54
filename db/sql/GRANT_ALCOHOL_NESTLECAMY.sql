/* The session runs under the host user, not the table's owner. */
GRANT ALL ON ALCOHOL_NESTLECAMY TO PUBLIC
