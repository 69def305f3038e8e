#pragma once

#include "platform/script/api/ScriptClass.h"

#include <memory>

namespace corvel {

// The classes that objects of the host's classes hand out (a query's fields, a message's
// address lists). The host fills it with its engine's classes before any script runs; the
// classes below hold it, so two hosts never mix their classes.
struct HelperClasses {
    const script::ScriptClass* field = nullptr; // TField
    const script::ScriptClass* dataSet = nullptr; // TDataSet
    const script::ScriptClass* address = nullptr; // TIdEmailAddressItem
    const script::ScriptClass* addressList = nullptr; // TIdEMailAddressList
    const script::ScriptClass* strings = nullptr; // TStrings
};
using HelperClassesPtr = std::shared_ptr<HelperClasses>;

// Each class is complete when returned (the engine's call sites remember the members they find).

// TField: AsString, AsInteger, AsFloat, AsDateTime, AsBoolean, Value (read and write), IsNull,
// FieldName, DisplayLabel.
std::shared_ptr<script::ScriptClass> tFieldClass();
// TDataSet over a memory table: FieldByName, Open, Close, Edit, Insert, Append, Post, Cancel,
// Delete, First, Next, Prior, Last; Eof, Bof, RecordCount, FieldCount, State, Active, Name.
std::shared_ptr<script::ScriptClass> tDataSetClass(const HelperClassesPtr& aux);
// TvxTable (a TDataSet): Create, LoadFromString(text), SaveToString(var text).
std::shared_ptr<script::ScriptClass> tvxTableClass(
    const std::shared_ptr<const script::ScriptClass>& dataSet, const HelperClassesPtr& aux);
// TvxQuery: Create, Open, Close, ExecSQL, FieldByName, First, Last, Next, Prior,
// SetConnection(id); Eof, RecordCount, CommandTimeout, SQL, ParametrosConexion, Name, and
// DataSet (its rows as a TDataSet).
std::shared_ptr<script::ScriptClass> tvxQueryClass(const HelperClassesPtr& aux);
// The mail classes: TIdSMTP (Host, Port, Username, Password, UseTLS, AuthType; Connect,
// Send(message), Disconnect), TIdPOP3 (the same settings; Connect, CheckMessages,
// Retrieve(n, message), Delete(n), Disconnect), TIdMessage (From, Recipients, CCList,
// BccList, Subject, Body, ContentType) and its address classes.
std::shared_ptr<script::ScriptClass> emailAddressItemClass();
std::shared_ptr<script::ScriptClass> emailAddressListClass(const HelperClassesPtr& aux);
std::shared_ptr<script::ScriptClass> messageClass(const HelperClassesPtr& aux);
std::shared_ptr<script::ScriptClass> smtpClass();
std::shared_ptr<script::ScriptClass> pop3Class();

} // namespace corvel
