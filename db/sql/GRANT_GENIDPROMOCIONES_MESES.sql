/* Users other than the database owner draw the calendar keys too. */
GRANT USAGE ON GENERATOR GENIDPROMOCIONES_MESES TO PUBLIC
