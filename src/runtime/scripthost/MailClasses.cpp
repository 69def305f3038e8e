/*
 * Builds the script mail classes TIdEmailAddressItem, TIdEMailAddressList, TIdMessage, TIdSMTP and
 * TIdPOP3. Each property and method is a lambda that casts the script object to its host class and
 * reads or writes its fields or its mail client. A script first sets Host and the other settings,
 * then calls Connect, which probes the server and sets a connected flag. After that it calls Send,
 * CheckMessages, Retrieve or Delete, which raise while that flag is false; Disconnect only clears
 * the flag. Messages pass between scripts and the mail layer as MailMessage values through
 * MessageObject::toMail and setMail.
 */
#include "platform/core/CorvelError.h"
#include "platform/data/MailText.h"
#include "runtime/scripthost/MessageObject.h"
#include "runtime/scripthost/Pop3Object.h"
#include "runtime/scripthost/ScriptClasses.h"
#include "runtime/scripthost/SmtpObject.h"

namespace corvel {

using script::CallArgs;
using script::Ptr;
using script::ScriptClass;
using script::ScriptObject;
using script::Value;

namespace {

// Registers a read-write string property over a QString data member given as a pointer to member,
// so one helper serves both AddressObject and MessageObject.
template <class T> void textProperty(ScriptClass& c, const char* name, QString T::*member)
{
    c.addProperty(QLatin1String(name), ScriptClass::getter<T>([member](T& o) { return Value(o.*member); }),
        ScriptClass::setter<T>([member](T& o, const Value& v) { o.*member = v.toString(); }));
}

// Registers a property with only a getter, returning the sub-object that get picks; it is used for
// From and the three address lists of a message.
template <class T> void objectProperty(ScriptClass& c, const char* name, Ptr<ScriptObject> (*get)(T&))
{
    c.addProperty(QLatin1String(name), ScriptClass::getter<T>([get](T& o) { return Value(get(o)); }));
}

// The mail classes take an owner: Create, Create(nil) and Create(Self) are all accepted.
template <class Make> void creator(ScriptClass& c, Make make)
{
    // The call's arguments are never read; make receives only the class that Create was called on.
    c.addClassMethod(QStringLiteral("Create"), -1,
        [make](const ScriptClass& cls, CallArgs&) { return Value(Ptr<ScriptObject>(make(cls))); });
}

} // namespace

std::shared_ptr<ScriptClass> emailAddressItemClass()
{
    auto c = std::make_shared<ScriptClass>(QStringLiteral("TIdEmailAddressItem"));
    textProperty<AddressObject>(*c, "Address", &AddressObject::address);
    textProperty<AddressObject>(*c, "Name", &AddressObject::name);
    // Text parses and formats through AddressObject, so setting it replaces both Address and Name
    // together; an address with no "<" leaves Name empty.
    c->addProperty(QStringLiteral("Text"),
        ScriptClass::getter<AddressObject>([](AddressObject& a) { return Value(a.text()); }),
        ScriptClass::setter<AddressObject>(
            [](AddressObject& a, const Value& v) { a.setText(v.toString()); }));
    return c;
}

std::shared_ptr<ScriptClass> emailAddressListClass(const HelperClassesPtr&)
{
    auto c = std::make_shared<ScriptClass>(QStringLiteral("TIdEMailAddressList"));
    c->addProperty(QStringLiteral("EMailAddresses"),
        ScriptClass::getter<AddressListObject>(
            [](AddressListObject& l) { return Value(l.eMailAddresses()); }),
        ScriptClass::setter<AddressListObject>(
            [](AddressListObject& l, const Value& v) { l.setEMailAddresses(v.toString()); }));
    c->addProperty(QStringLiteral("Count"),
        ScriptClass::getter<AddressListObject>([](AddressListObject& l) { return Value(l.count()); }));
    c->addMethod(QStringLiteral("Add"), 0,
        ScriptClass::method<AddressListObject>(
            [](AddressListObject& l, CallArgs&) { return Value(Ptr<ScriptObject>(l.add())); }));
    c->addMethod(QStringLiteral("Clear"), 0,
        ScriptClass::method<AddressListObject>([](AddressListObject& l, CallArgs&) {
            l.clear();
            return Value();
        }));
    // Items reads one integer index and returns the item from AddressListObject::item, which
    // raises outside 0 to Count-1. No setter is given.
    c->addIndexedProperty(
        QStringLiteral("Items"), 1,
        [](ScriptObject& o, CallArgs& i) {
            return Value(Ptr<ScriptObject>(static_cast<AddressListObject&>(o).item(int(i.integer(0)))));
        },
        {}, true);
    return c;
}

std::shared_ptr<ScriptClass> messageClass(const HelperClassesPtr& aux)
{
    auto c = std::make_shared<ScriptClass>(QStringLiteral("TIdMessage"));
    // Each message builds its From, address lists and Body with the helper classes held in aux, so
    // every message gets sub-objects of its own.
    creator(*c, [aux](const ScriptClass& cls) {
        return new MessageObject(&cls, aux->address, aux->addressList, aux->strings);
    });
    objectProperty<MessageObject>(*c, "From", [](MessageObject& m) { return Ptr<ScriptObject>(m.from); });
    objectProperty<MessageObject>(
        *c, "Recipients", [](MessageObject& m) { return Ptr<ScriptObject>(m.recipients); });
    objectProperty<MessageObject>(*c, "CCList", [](MessageObject& m) { return Ptr<ScriptObject>(m.ccList); });
    objectProperty<MessageObject>(
        *c, "BccList", [](MessageObject& m) { return Ptr<ScriptObject>(m.bccList); });
    // Body is a list; assigning a text to it replaces its lines.
    c->addProperty(QStringLiteral("Body"),
        ScriptClass::getter<MessageObject>([](MessageObject& m) { return Value(Ptr<ScriptObject>(m.body)); }),
        ScriptClass::setter<MessageObject>([](MessageObject& m, const Value& v) {
            // Assigning a script string list copies its lines into Body. Any other value, nil
            // included, is converted to text and passed to setText.
            if (v.isObject() && !v.isNil()) {
                if (auto* list = dynamic_cast<script::StringListObject*>(v.asObject())) {
                    m.body->items = list->items;
                    return;
                }
            }
            m.body->setText(v.toString());
        }));
    textProperty<MessageObject>(*c, "Subject", &MessageObject::subject);
    textProperty<MessageObject>(*c, "ContentType", &MessageObject::contentType);
    textProperty<MessageObject>(*c, "CharSet", &MessageObject::charset);
    c->addMethod(
        QStringLiteral("Clear"), 0, ScriptClass::method<MessageObject>([](MessageObject& m, CallArgs&) {
            m.clear();
            return Value();
        }));
    return c;
}

std::shared_ptr<ScriptClass> smtpClass()
{
    auto c = std::make_shared<ScriptClass>(QStringLiteral("TIdSMTP"));
    creator(*c, [](const ScriptClass& cls) { return new SmtpObject(&cls); });
    c->addProperty(QStringLiteral("Host"),
        ScriptClass::getter<SmtpObject>([](SmtpObject& s) { return Value(s.client.host()); }),
        ScriptClass::setter<SmtpObject>(
            [](SmtpObject& s, const Value& v) { s.client.setHost(v.toString()); }));
    c->addProperty(QStringLiteral("Port"), ScriptClass::getter<SmtpObject>([](SmtpObject& s) {
        // A port of 0 or less reads back as 25, the standard SMTP port. Setting it stores the
        // given number unchanged.
        return Value(s.client.port() > 0 ? s.client.port() : 25);
    }),
        ScriptClass::setter<SmtpObject>(
            [](SmtpObject& s, const Value& v) { s.client.setPort(int(v.toInt())); }));
    c->addProperty(QStringLiteral("Username"),
        ScriptClass::getter<SmtpObject>([](SmtpObject& s) { return Value(s.client.username()); }),
        ScriptClass::setter<SmtpObject>(
            [](SmtpObject& s, const Value& v) { s.client.setUsername(v.toString()); }));
    c->addProperty(QStringLiteral("Password"),
        ScriptClass::getter<SmtpObject>([](SmtpObject& s) { return Value(s.client.password()); }),
        ScriptClass::setter<SmtpObject>(
            [](SmtpObject& s, const Value& v) { s.client.setPassword(v.toString()); }));
    c->addProperty(QStringLiteral("UseTLS"),
        ScriptClass::getter<SmtpObject>([](SmtpObject& s) { return Value(s.useTls()); }),
        ScriptClass::setter<SmtpObject>([](SmtpObject& s, const Value& v) { s.setUseTls(int(v.toInt())); }));
    // ConnectTimeout always reads 0. Only a positive value reaches the client, so writing 0 or
    // less keeps the earlier timeout.
    c->addProperty(QStringLiteral("ConnectTimeout"),
        ScriptClass::getter<SmtpObject>([](SmtpObject&) { return Value(0); }),
        ScriptClass::setter<SmtpObject>([](SmtpObject& s, const Value& v) {
            if (v.toInt() > 0)
                s.client.setConnectTimeoutMs(int(v.toInt()));
        }));
    c->addProperty(QStringLiteral("AuthType"),
        ScriptClass::getter<SmtpObject>([](SmtpObject& s) { return Value(s.authType); }),
        ScriptClass::setter<SmtpObject>([](SmtpObject& s, const Value& v) { s.authType = int(v.toInt()); }));
    // ReadTimeout behaves like ConnectTimeout but sets the client's general timeout.
    c->addProperty(QStringLiteral("ReadTimeout"),
        ScriptClass::getter<SmtpObject>([](SmtpObject&) { return Value(0); }),
        ScriptClass::setter<SmtpObject>([](SmtpObject& s, const Value& v) {
            if (v.toInt() > 0)
                s.client.setTimeoutMs(int(v.toInt()));
        }));
    // HeloName always reads empty; a written name goes only to the client.
    c->addProperty(QStringLiteral("HeloName"),
        ScriptClass::getter<SmtpObject>([](SmtpObject&) { return Value(QString()); }),
        ScriptClass::setter<SmtpObject>(
            [](SmtpObject& s, const Value& v) { s.client.setHeloName(v.toString()); }));
    c->addMethod(QStringLiteral("Connect"), 0, ScriptClass::method<SmtpObject>([](SmtpObject& s, CallArgs&) {
        // Connect sends no mail. If probe raises, connected stays false, so a later Send still
        // fails with the connection error.
        s.session().probe();
        s.connected = true;
        return Value();
    }));
    c->addMethod(QStringLiteral("Connected"), 0,
        ScriptClass::method<SmtpObject>([](SmtpObject& s, CallArgs&) { return Value(s.connected); }));
    c->addMethod(
        QStringLiteral("Disconnect"), 0, ScriptClass::method<SmtpObject>([](SmtpObject& s, CallArgs&) {
            s.connected = false;
            return Value();
        }));
    // The argument type is checked before the connection, so a wrong argument raises that error
    // even when not connected.
    c->addMethod(QStringLiteral("Send"), 1, ScriptClass::method<SmtpObject>([](SmtpObject& s, CallArgs& a) {
        auto* message = dynamic_cast<MessageObject*>(&a.object(0));
        if (!message)
            throw CorvelError(QStringLiteral("Send necesita un TIdMessage"));
        if (!s.connected)
            throw CorvelError(QStringLiteral("No hay conexión con el servidor de correo"));
        // The message is converted with toMail at this point, so the addresses sent are its
        // trimmed, non-blank ones.
        s.session().send(message->toMail());
        return Value();
    }));
    return c;
}

std::shared_ptr<ScriptClass> pop3Class()
{
    auto c = std::make_shared<ScriptClass>(QStringLiteral("TIdPOP3"));
    creator(*c, [](const ScriptClass& cls) { return new Pop3Object(&cls); });
    c->addProperty(QStringLiteral("Host"),
        ScriptClass::getter<Pop3Object>([](Pop3Object& p) { return Value(p.client.host()); }),
        ScriptClass::setter<Pop3Object>(
            [](Pop3Object& p, const Value& v) { p.client.setHost(v.toString()); }));
    c->addProperty(QStringLiteral("Port"), ScriptClass::getter<Pop3Object>([](Pop3Object& p) {
        // A port of 0 or less reads back as 110, the standard POP3 port.
        return Value(p.client.port() > 0 ? p.client.port() : 110);
    }),
        ScriptClass::setter<Pop3Object>(
            [](Pop3Object& p, const Value& v) { p.client.setPort(int(v.toInt())); }));
    c->addProperty(QStringLiteral("Username"),
        ScriptClass::getter<Pop3Object>([](Pop3Object& p) { return Value(p.client.username()); }),
        ScriptClass::setter<Pop3Object>(
            [](Pop3Object& p, const Value& v) { p.client.setUsername(v.toString()); }));
    c->addProperty(QStringLiteral("Password"),
        ScriptClass::getter<Pop3Object>([](Pop3Object& p) { return Value(p.client.password()); }),
        ScriptClass::setter<Pop3Object>(
            [](Pop3Object& p, const Value& v) { p.client.setPassword(v.toString()); }));
    // The value indexes the security table: 0 None, 1 Implicit, 2 Required, 3 Try. For example, 2
    // sets Security::Required and stores 2 so the getter returns it. Any other value raises before
    // the client or useTls change.
    c->addProperty(QStringLiteral("UseTLS"),
        ScriptClass::getter<Pop3Object>([](Pop3Object& p) { return Value(p.useTls); }),
        ScriptClass::setter<Pop3Object>([](Pop3Object& p, const Value& v) {
            const int value = int(v.toInt());
            const MailClient::Security security[] = { MailClient::Security::None,
                MailClient::Security::Implicit, MailClient::Security::Required, MailClient::Security::Try };
            if (value < 0 || value > 3)
                throw CorvelError(QStringLiteral("Valor de UseTLS no válido: %1").arg(value));
            p.client.setSecurity(security[value]);
            p.useTls = value;
        }));
    c->addMethod(QStringLiteral("Connect"), 0, ScriptClass::method<Pop3Object>([](Pop3Object& p, CallArgs&) {
        // As with SMTP, connected is set only when probe returns without raising.
        p.client.probe();
        p.connected = true;
        return Value();
    }));
    c->addMethod(QStringLiteral("Connected"), 0,
        ScriptClass::method<Pop3Object>([](Pop3Object& p, CallArgs&) { return Value(p.connected); }));
    c->addMethod(
        QStringLiteral("Disconnect"), 0, ScriptClass::method<Pop3Object>([](Pop3Object& p, CallArgs&) {
            p.connected = false;
            return Value();
        }));
    c->addMethod(
        QStringLiteral("CheckMessages"), 0, ScriptClass::method<Pop3Object>([](Pop3Object& p, CallArgs&) {
            // CheckMessages returns the client's message count once the connection check passes.
            p.requireConnection();
            return Value(p.client.messageCount());
        }));
    c->addMethod(
        QStringLiteral("Retrieve"), 2, ScriptClass::method<Pop3Object>([](Pop3Object& p, CallArgs& a) {
            p.requireConnection();
            auto* message = dynamic_cast<MessageObject*>(&a.object(1));
            if (!message)
                throw CorvelError(QStringLiteral("Retrieve necesita un TIdMessage"));
            message->setMail(MailText::parse(p.client.retrieve(int(a.integer(0)))));
            return Value(true);
        }));
    // Delete passes the number to the client unchanged and returns true when remove returns.
    c->addMethod(QStringLiteral("Delete"), 1, ScriptClass::method<Pop3Object>([](Pop3Object& p, CallArgs& a) {
        p.requireConnection();
        p.client.remove(int(a.integer(0)));
        return Value(true);
    }));
    return c;
}

} // namespace corvel
