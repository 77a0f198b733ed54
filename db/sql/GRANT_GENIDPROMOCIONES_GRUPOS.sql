/* Users other than the database owner draw the group keys too. */
GRANT USAGE ON GENERATOR GENIDPROMOCIONES_GRUPOS TO PUBLIC
